// Any bytes as a .docx: the engine must answer with one of its three outcomes, consistently.

#include "DocxText.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvel::docx;
    const Result result = extractText(data, size);
    switch (result.status) {
    case Status::Text:
        // The text has been cleaned already; cleaning again changes nothing.
        if (!result.error.empty() || cleanUnicode(result.text) != result.text)
            std::abort();
        break;
    case Status::MissingMainPart:
        if (result.text != missingPartText || !result.error.empty())
            std::abort();
        break;
    case Status::Failure:
        if (!result.text.empty() || result.error.empty() ||
            result.error.find('\n') != std::string::npos)
            std::abort();
        break;
    }
    return 0;
}
