/*
 * Turns label text into textures through SDL_ttf. Render asks FontFor for a face, which resolves
 * the name to a path, opens it at the pixel size and falls back to the default font. Names, open
 * faces and unreadable paths are each remembered, so repeated requests skip the disk. The font
 * renderer's session must outlive the open faces.
 */
#include "platform/ui/FontLibrary.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace compline {
namespace {

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

int WrapAlignOf(const TextJustify justify) {
    switch (justify) {
        case TextJustify::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextJustify::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextJustify::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    // Reached when the value is none of the enumerators, which a cast from an integer can produce.
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

struct FontLibrary::Session {
    bool ready = false;
    Session() {
        ready = TTF_Init() == 0;
        if (!ready) Log::Error("cannot start the font renderer: ", TTF_GetError(), "; labels stay empty");
    }
    ~Session() {
        // TTF_Quit is paired with a successful TTF_Init; after a failed start there is nothing to
        // stop.
        if (ready) TTF_Quit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

void FontLibrary::FontCloser::operator()(_TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontLibrary::FontLibrary(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir)), session_(std::make_unique<Session>()) {}

FontLibrary::~FontLibrary() {
    fonts_.clear();  // the fonts close before the font renderer stops
    session_.reset();
}

std::filesystem::path FontLibrary::Resolve(const std::string& font) const {
    if (const auto known = resolved_.find(font); known != resolved_.end()) return known->second;
    const std::filesystem::path asked(font.empty() ? kDefaultFont : font);
    // Preset to the content folder's path, so a font found in neither folder still yields a path
    // for Open to try and to name in its error.
    std::filesystem::path found = contentDir_ / asked;
    if (asked.is_absolute()) {
        found = asked;
    } else {
        for (const std::filesystem::path& candidate :
             {contentDir_ / asked, std::filesystem::path(kSystemFontDir) / asked}) {
            // The error_code overload reports a failed lookup as false instead of throwing, and
            // the search moves on.
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) {
                found = candidate;
                break;
            }
        }
    }
    // Fonts are looked for once per name: a label that changes its text asks the disk nothing.
    resolved_.emplace(font, found);
    return found;
}

_TTF_Font* FontLibrary::Open(const std::filesystem::path& path, const int pixelSize) {
    const Key key{path.string(), pixelSize};
    // Open faces are checked before unreadable_, so a face already open keeps working even if its
    // path later fails at another size.
    if (const auto open = fonts_.find(key); open != fonts_.end()) return open->second.get();
    if (unreadable_.contains(key.first)) return nullptr;
    TTF_Font* const opened = TTF_OpenFont(key.first.c_str(), pixelSize);
    if (opened == nullptr) {
        // The key is the path without the size: after one failure, sizes not yet open are refused
        // too, with no further log line.
        unreadable_.insert(key.first);
        Log::Error("font ", key.first, ": cannot be read (", TTF_GetError(), "); labels use ", kDefaultFont,
                   " instead");
        return nullptr;
    }
    return fonts_.emplace(key, std::unique_ptr<_TTF_Font, FontCloser>(opened)).first->second.get();
}

_TTF_Font* FontLibrary::FontFor(const std::string& font, const int pixelSize) {
    if (!session_->ready) return nullptr;
    if (TTF_Font* const asked = Open(Resolve(font), pixelSize)) return asked;
    // If the font asked for was the default itself, this second Open finds it in unreadable_ and
    // returns null without logging again.
    return Open(Resolve(kDefaultFont), pixelSize);
}

std::shared_ptr<Texture> FontLibrary::Render(const std::string_view text, const std::string& font,
                                             const int pixelSize, const int wrapWidth,
                                             const TextJustify justify) {
    if (text.empty()) return nullptr;
    TTF_Font* const face = FontFor(font, std::max(1, pixelSize));
    if (face == nullptr) return nullptr;
    // Alignment is a setting of the face, which labels share through the cache, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(face, WrapAlignOf(justify));
    // SDL_ttf reads up to a terminating zero, which a string_view does not guarantee.
    const std::string line(text);
    const SDL_Color white{255, 255, 255, 255};
    // Wrapped pictures are as wide as the wrap: a text that fits on one line is drawn tight instead.
    int width = 0;
    int height = 0;
    // With wrapWidth 300, a text measuring 120 pixels takes the one-line path and gives a picture
    // about 120 wide. A line break in the text, a width over 300 or a failed measurement takes the
    // wrapped path.
    const bool oneLine =
        line.find('\n') == std::string::npos &&
        (wrapWidth <= 0 || (TTF_SizeUTF8(face, line.c_str(), &width, &height) == 0 && width <= wrapWidth));
    const Surface rendered(oneLine
                               ? TTF_RenderUTF8_Blended(face, line.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(face, line.c_str(), white,
                                                                static_cast<Uint32>(std::max(0, wrapWidth))));
    if (!rendered) return nullptr;
    // Conversion makes a second surface with four bytes per pixel in R, G, B, A order, matching
    // the buffer filled below.
    const Surface rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return nullptr;

    const auto columns = static_cast<std::size_t>(rgba->w);
    const auto rows = static_cast<std::size_t>(rgba->h);
    std::vector<std::uint8_t> pixels(columns * rows * 4);
    const auto* const source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may include padding: the source advances by
    // pitch, the destination by exactly columns * 4 bytes.
    for (std::size_t row = 0; row < rows; ++row) {
        std::memcpy(&pixels[row * columns * 4], source + row * static_cast<std::size_t>(rgba->pitch),
                    columns * 4);
    }
    return Texture::FromPixels(rgba->w, rgba->h, std::move(pixels), true);
}

}  // namespace compline
