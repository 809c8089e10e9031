// The term table.
#include "fuzz/FuzzSupport.h"
#include "platform/i18n/TermTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    // The bytes go straight to the parser as text, so no scratch file is written.
    const compline::TermTable table =
        compline::TermTable::Parse(compline::fuzz::Text(data, size), "terms.tsv");
    (void)table;
    return 0;
}
