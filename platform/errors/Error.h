// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// The error type every platform operation raises; carries a user-readable message and, when
// another error led to it, that error's message as its cause.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, const QString& cause = {});
    // The message as it should be shown to a person.
    QString Message() const { return message_; }
    // What led to the error, or empty.
    QString Cause() const { return cause_; }

private:
    QString message_;
    QString cause_;
};

// Raised when an object is not of the kind an operation needs (a markup element of the wrong class).
class InvalidCastError : public Error {
public:
    using Error::Error;
};

// Raised for an argument that an operation cannot take (a relative address, an unknown value).
class ArgumentError : public Error {
public:
    using Error::Error;
};

// Raised when a file or resource cannot be read or written.
class IOError : public Error {
public:
    using Error::Error;
};

// Raised when a file read as text holds NUL bytes outside UTF-16 or UTF-32: it is not text.
class BinaryFileError : public IOError {
public:
    using IOError::IOError;
};

// Raised before anything is written when the text holds a character that the encoding it is to
// be saved in cannot hold: which character, where it is (a UTF-16 index into the text) and the
// encoding's shown name.
class UnencodableTextError : public IOError {
public:
    UnencodableTextError(const QString& message, qsizetype position, char32_t character, const QString& encodingName)
        : IOError(message), position_(position), character_(character), encodingName_(encodingName) { }
    qsizetype position() const { return position_; }
    char32_t character() const { return character_; }
    QString encodingName() const { return encodingName_; }

private:
    qsizetype position_;
    char32_t character_;
    QString encodingName_;
};

// The system's own words for an errno value ("No space left on device"); never "Unknown error"
// for a code the system knows, and the number itself for one it does not.
QString systemErrorText(int errorNumber);

// What a file of that st_mode is, in words for a message: "a folder", "a named pipe"...
QString describeFileType(unsigned mode);

// The message of any exception, for reporting; never throws.
QString messageOf(std::exception_ptr error) noexcept;
// The cause an Error carries, else empty; never throws.
QString causeOf(std::exception_ptr error) noexcept;

} // namespace platform
