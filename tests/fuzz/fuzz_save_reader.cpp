// libFuzzer target for the save file reader: any bytes must give a snapshot or a reason, never a crash, a hang or
// a runaway allocation; and whatever is read must write back and read again to the very same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto snapshot = Data::SaveData::Decode({data, size});
    if (!snapshot) {
        if (snapshot.fault().line.empty()) {
            std::abort();
        }
        return 0;
    }
    // Compared as bytes: a NaN read from the file is not equal to itself.
    const auto written = Data::SaveData::Encode(*snapshot);
    const auto reread = Data::SaveData::Decode(written);
    if (!reread || Data::SaveData::Encode(*reread) != written) {
        std::abort();
    }
    return 0;
}
