// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"
#include "PackageArchive.h"
#include "TextSink.h"

namespace orvel::docx::detail {

// Streams the package's main part (at index) through the collector in the given form into sink,
// inflating and decoding beside the parsing; throws Failure when the part cannot be read.
void readMainPart(const PackageArchive& package, zip_uint64_t index, TextSink& sink, TextForm form);

} // namespace orvel::docx::detail
