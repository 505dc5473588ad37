// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuietXml.h"

#include <mutex>

#include <libxml/parser.h>

namespace orvel::docx::detail {

namespace {

void silent(void*, const char*, ...) {}

} // namespace

// The previous handler is saved before the body replaces it, and the destructor puts it back, so
// overlapping objects must be destroyed in reverse order of creation.
QuietXml::QuietXml()
    : savedFunc_(xmlGenericError)
    , savedContext_(xmlGenericErrorContext)
{
    static std::once_flag initialized;
    std::call_once(initialized, [] { xmlInitParser(); });
    xmlSetGenericErrorFunc(nullptr, &silent);
}

QuietXml::~QuietXml()
{
    xmlSetGenericErrorFunc(savedContext_, savedFunc_);
}

} // namespace orvel::docx::detail
