// menugen: writes the scenes around the school (the boot scene and the two menus) and the clip of
// their camera into the content folder.
//
//   menugen --content DIR [--check]
//
// The outputs are committed; --check compares them without writing and fails when one differs.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "tools/menugen/Menus.h"

namespace menugen {

std::string Dump(const uigen::Scene& scene) {
    std::string s = "{\n";
    if (!scene.settings().empty()) s += "  \"settings\": " + scene.settings().dump() + ",\n";
    s += "  \"objects\": [\n";
    const ordered_json& objects = scene.objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
        s += "    " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
    return s + "  ]\n}\n";
}

}  // namespace menugen

int main(int argc, char** argv) {
    using namespace menugen;
    std::filesystem::path content;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (argument == "--check") {
            check = true;
        } else {
            content.clear();
            break;
        }
    }
    if (content.empty()) {
        std::cerr << "usage: menugen --content DIR [--check]\n";
        return 2;
    }
    const std::map<std::filesystem::path, std::string> files = {
        {content / "scenes" / "boot.json", Dump(BootScene())},
        {content / "scenes" / "start_menu.json", Dump(StartMenuScene())},
        {content / "scenes" / "main_menu.json", Dump(MainMenuScene())},
        {content / kCameraDriftClip, CameraDriftClip().dump() + "\n"},
    };
    bool same = true;
    for (const auto& [path, text] : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) continue;
        if (check) {
            std::cerr << "menugen: " << path.string() << " differs from what the generator makes\n";
            same = false;
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    return same ? 0 : 1;
}
