// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace orvel::docx::detail {

// Why an extraction stopped: thrown inside the engine only, and turned into Status::Failure with
// what() as its one-line message before anything leaves extractText.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace orvel::docx::detail
