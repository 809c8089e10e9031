#pragma once

#include <functional>
#include <string_view>

namespace compline {

class SaveReader;
class SaveWriter;

// Puts a part back as it was saved; empty when the part refused what it read.
using SaveRestore = std::function<void()>;

// A thing of the school whose state the saved game keeps: it writes its own part and reads it back.
// The school's parts are the components that implement this, found when the scene loads (inactive
// ones too) and keyed by their kind and their place in the scene as it loaded.
class SavedPart {
public:
    // The part's kind in the saved game ("openable", "item"): never renamed, so that saves stay readable.
    virtual std::string_view SavedKind() const = 0;
    virtual void Save(SaveWriter& out) const = 0;
    // Reads and checks the part; nothing changes until the returned step runs, so that a save refused
    // by any part leaves the school as it loaded.
    virtual SaveRestore Load(const SaveReader& in) = 0;
    // Put back before the day's reset (what the Nun's reset reads) rather than after it.
    virtual bool RestoresBeforeTheDay() const { return false; }

protected:
    ~SavedPart() = default;
};

}  // namespace compline
