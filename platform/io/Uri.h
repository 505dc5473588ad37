// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// An absolute address. Constructing one from a relative or malformed text raises ArgumentError.
class Uri {
public:
    explicit Uri(const QString& address);

    QString AbsoluteUri() const { return url_.toString(QUrl::FullyEncoded); }
    QString SchemeName() const { return url_.scheme(); }
    const QUrl& url() const { return url_; }

private:
    QUrl url_;
};

} // namespace platform
