#pragma once

namespace platform {

// Makes assistive technology see the controls' notes as static text and the pages' titles and
// headings as headings. Installing it again changes nothing.
void installAccessibleElements();

} // namespace platform
