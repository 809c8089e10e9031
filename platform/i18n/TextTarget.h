#pragma once

#include <string>

namespace compline {

// Anything on an object that shows a text (an interface label, the keypad's display): what a
// LocalizedText on the same object writes its resolved term into.
class TextTarget {
public:
    virtual ~TextTarget();

    virtual void SetText(std::string text) = 0;
    virtual const std::string& text() const = 0;
};

}  // namespace compline
