#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// An absolute address. Constructing one from a relative or malformed text raises ArgumentError.
class Uri {
public:
    explicit Uri(const QString& address);

    QString AbsoluteUri() const { return m_url.toString(QUrl::FullyEncoded); }
    QString SchemeName() const { return m_url.scheme(); }
    const QUrl& url() const { return m_url; }

private:
    QUrl m_url;
};

} // namespace platform
