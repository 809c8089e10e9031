#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/Texture.h"

struct _TTF_Font;

namespace compline {

enum class TextJustify { Left, Center, Right };

// The fonts of the labels, opened once per file and pixel size, and the pictures of texts made
// with them. A font is a file name or a path: relative ones are looked up in the content folder,
// then among the system's DejaVu fonts (Latin and Cyrillic). A font that cannot be read is reported
// once, naming the file, and the labels that ask for it get the default font instead.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans.ttf";
    static constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(std::filesystem::path contentDir);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The text in white on transparent, lines broken to `wrapWidth` pixels (0: only at line
    // breaks), each line justified; null for an empty text or when no font can be read.
    std::shared_ptr<Texture> Render(std::string_view text, const std::string& font, int pixelSize,
                                    int wrapWidth, TextJustify justify);

    std::filesystem::path Resolve(const std::string& font) const;

private:
    struct Session;
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };
    using Key = std::pair<std::string, int>;  // resolved path, pixel size

    _TTF_Font* FontFor(const std::string& font, int pixelSize);
    _TTF_Font* Open(const std::filesystem::path& path, int pixelSize);

    std::filesystem::path contentDir_;
    std::unique_ptr<Session> session_;  // first in, last out
    std::map<Key, std::unique_ptr<_TTF_Font, FontCloser>> fonts_;
    std::set<std::string, std::less<>> unreadable_;                               // reported once each
    mutable std::map<std::string, std::filesystem::path, std::less<>> resolved_;  // font name to file
};

}  // namespace compline
