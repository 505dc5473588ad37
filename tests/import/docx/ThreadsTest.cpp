// SPDX-License-Identifier: GPL-3.0-or-later
// Documents read on many threads at once, as orvel-docx2txt -d reads them, from the very first use
// of the engine in the process (each case runs in a process of its own): nothing of the archive's,
// the tokenizer's or the collector's state is shared between the readers unguarded, which the
// thread-sanitizer run of the suite checks.

#include "docx/DocxText.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace orvel::docx;
using namespace orvel::docx::fixtures;

TEST(Threads, documentsReadAtOnceFromTheFirstUseGiveEachItsOwnText)
{
    constexpr int count = 12;
    std::vector<std::string> packages;
    for (int i = 0; i < count; ++i)
        packages.push_back(docxPackage(documentXml("<w:p><w:r><w:t>document " + std::to_string(i) + "</w:t></w:r></w:p>")));
    std::vector<Utf8Result> results(count);
    std::barrier start(count);
    std::vector<std::thread> readers;
    for (int i = 0; i < count; ++i) {
        readers.emplace_back([&, i] {
            start.arrive_and_wait();
            const std::string& bytes = packages[i];
            results[i] = extractUtf8Text(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), TextForm::Joined);
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(results[i].status, Status::Text) << results[i].error;
        EXPECT_EQ(results[i].text, "document " + std::to_string(i));
    }
}

} // namespace
