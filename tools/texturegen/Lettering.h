#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace texturegen {

// How much of each pixel a line of text covers, 0 to 1, in a box just around the line.
struct Coverage {
    int width = 0, height = 0;
    int baseline = 0;  // pixels from the top
    std::vector<float> amount;

    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return amount[static_cast<std::size_t>(y * width + x)];
    }
};

// A TrueType font read from a file, drawing UTF-8 text at a size in pixels (the height of its
// ascent and descent together).
class Font {
public:
    static std::unique_ptr<Font> Open(const std::filesystem::path& file, std::string& error);
    ~Font();

    float Width(std::string_view text, float pixels) const;
    Coverage Draw(std::string_view text, float pixels) const;

private:
    Font();
    struct Data;
    std::unique_ptr<Data> data_;
};

// The code points of a UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text);

}  // namespace texturegen
