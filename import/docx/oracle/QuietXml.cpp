// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuietXml.h"

#include <mutex>

#include <libxml/parser.h>

namespace orvel::docx::oracle {

namespace {

void silent(void*, const char*, ...) {}

} // namespace

QuietXml::QuietXml()
{
    // First: xmlGenericError and xmlGenericErrorContext are macros that set up this thread's
    // libxml2 state, which takes a lock that only xmlInitParser creates.
    static std::once_flag initialized;
    std::call_once(initialized, [] { xmlInitParser(); });
    savedFunc_ = xmlGenericError;
    savedContext_ = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, &silent);
}

QuietXml::~QuietXml()
{
    xmlSetGenericErrorFunc(savedContext_, savedFunc_);
}

} // namespace orvel::docx::oracle
