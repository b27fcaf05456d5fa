#include "platform/HandOffRequest.h"

#include <QStringDecoder>

namespace Quorvandel {

namespace HandOffRequest {
namespace {

constexpr QByteArrayView kPrefix("QUORVANDEL-OPEN ");

// A file name as handed over: printable text only, no line breaks or control characters.
bool isPlausibleName(const QString& name) {
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

QByteArray encode(const QString& fileName) {
    return kPrefix.toByteArray() + fileName.toUtf8() + '\n';
}

Parsed parse(QByteArrayView received) {
    using State = Parsed::State;
    const qsizetype prefixSeen = std::min(received.size(), kPrefix.size());
    if (received.first(prefixSeen) != kPrefix.first(prefixSeen))
        return {State::Refused, {}};
    const qsizetype end = received.indexOf('\n');
    if (end < 0) {
        const bool tooLong = received.size() > kPrefix.size() + kMaxNameBytes;
        return {tooLong ? State::Refused : State::Incomplete, {}};
    }
    if (end < kPrefix.size() || end - kPrefix.size() > kMaxNameBytes)
        return {State::Refused, {}};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8(received.sliced(kPrefix.size(), end - kPrefix.size()));
    if (utf8.hasError() || !isPlausibleName(name))
        return {State::Refused, {}};
    return {State::Complete, name};
}

} // namespace HandOffRequest

} // namespace Quorvandel
