// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libxml/xmlerror.h>

namespace orvel::docx::oracle {

// libxml2 made ready for parsing on this thread, for as long as this lives: its global setup done
// (once: it is not safe to race), and its generic error channel silenced. That channel prints
// encoding and memory trouble on standard error unless told otherwise, while the parse's own
// message already carries the cause. The channel is per thread, and is given back as it was.
class QuietXml {
public:
    QuietXml();
    ~QuietXml();
    QuietXml(const QuietXml&) = delete;
    QuietXml& operator=(const QuietXml&) = delete;

private:
    xmlGenericErrorFunc savedFunc_ = nullptr;
    void* savedContext_ = nullptr;
};

} // namespace orvel::docx::oracle
