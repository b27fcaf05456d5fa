#include "platform/UserError.h"

namespace Quorvandel {

UserError::UserError(QString text)
    : m_text(std::move(text))
    , m_utf8(m_text.toUtf8()) {}

} // namespace Quorvandel
