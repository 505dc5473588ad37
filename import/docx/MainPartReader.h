// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"
#include "PackageArchive.h"
#include "TextSink.h"

#include <string>

namespace orvel::docx::detail {

// Streams the package's main part (at index) through the collector in the given form into sink,
// inflating and decoding beside the parsing; throws Failure when the part cannot be read.
void readMainPart(const PackageArchive& package, zip_uint64_t index, TextSink& sink, TextForm form,
                  ChangeView view = ChangeView::Accepted);

// Streams another part of the package (a header, the notes, the comments) named name through the
// collector's readable form into sink, on this thread; throws Failure when it is missing or cannot
// be read.
void readStoryPart(const PackageArchive& package, const std::string& name, TextSink& sink,
                   ChangeView view);

} // namespace orvel::docx::detail
