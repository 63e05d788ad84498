/*
 * Reads the content files not yet held and keeps each result under its file's pointer; the first
 * failure ends the run, and files read before it stay held.
 */
#include "game/parts/content_shelf.h"

namespace game::parts {

engine::Result<> ContentShelf::Read(const std::vector<const ContentFile*>& files,
                                    const std::filesystem::path& contentDir) {
    for (const ContentFile* file : files) {
        if (held_.contains(file)) {
            continue;
        }
        auto read = file->ReadFrom(contentDir);
        if (!read) {
            return read.fault();
        }
        held_.emplace(file, *std::move(read));
    }
    return {};
}

} // namespace game::parts
