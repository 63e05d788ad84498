#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/result.h"

namespace game::parts {

/// A content file that parts of the playing screens build from. It is declared once, beside the part that reads it;
/// each part names the files it reads, and the game reads every file named once at start, and again at a reload.
class ContentFile {
public:
    using Held = std::shared_ptr<const void>;
    using Read = engine::Result<Held> (*)(const ContentFile& file, const std::filesystem::path& contentDir);

    constexpr explicit ContentFile(Read read) : read_(read) {}

    engine::Result<Held> ReadFrom(const std::filesystem::path& contentDir) const { return read_(*this, contentDir); }

private:
    Read read_;
};

/// A content file and the slot its value takes, read by its loader:
///   inline constexpr parts::ContentSlot<BoardContent> kBoardContent{&LoadBoardContent};
template <typename T> class ContentSlot : public ContentFile {
public:
    using Load = engine::Result<T> (*)(const std::filesystem::path& contentDir);

    constexpr explicit ContentSlot(Load load) : ContentFile(&ReadAs), load_(load) {}

private:
    static engine::Result<Held> ReadAs(const ContentFile& file, const std::filesystem::path& contentDir) {
        auto loaded = static_cast<const ContentSlot&>(file).load_(contentDir);
        if (!loaded) {
            return loaded.fault();
        }
        return Held(std::make_shared<const T>(*std::move(loaded)));
    }

    Load load_;
};

/// The content files the playing screens are built from, as read.
class ContentShelf {
public:
    /// Reads each file that is not on the shelf yet; the first fault stops the reading.
    engine::Result<> Read(const std::vector<const ContentFile*>& files, const std::filesystem::path& contentDir);
    /// Puts a value made elsewhere on the shelf without taking it (a test's own content, which it changes in place).
    template <typename T> void Lend(const ContentSlot<T>& file, const T& value) {
        held_[&file] = ContentFile::Held(ContentFile::Held(), &value);
    }
    /// The file's value, or nullptr when it is not on the shelf.
    template <typename T> const T* Find(const ContentSlot<T>& file) const {
        auto found = held_.find(&file);
        return found == held_.end() ? nullptr : static_cast<const T*>(found->second.get());
    }

private:
    std::map<const ContentFile*, ContentFile::Held> held_;
};

} // namespace game::parts
