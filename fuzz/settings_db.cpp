// A settings database: the input is the file the store opens; every saved key is read, a counter
// added to and a text written.
#include "fuzz/FuzzSupport.h"
#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    compline::fuzz::SetUpOnce();
    const std::filesystem::path folder = compline::fuzz::ScratchFolder() / "data";
    std::filesystem::remove_all(folder);
    compline::fuzz::WriteFile(folder / "settings.db", compline::fuzz::Text(data, size));
    const auto store = compline::KeyValueStore::Open(folder);
    for (const char* key : {"lang", "music", "diff", "quality", "plays", "own_name", "sensivityFactor",
                            "gameover", "analytics_trigger_0"}) {
        store->HasKey(key);
        store->GetInt(key, 1);
        store->GetFloat(key, 10.0f);
        store->GetString(key, "-");
    }
    store->AddToInt("plays", 1);
    store->SetString("own_name", "Ana");
    return 0;
}
