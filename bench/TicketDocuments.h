#pragma once

#include <QTextDocument>

#include <memory>

namespace Quorvandel {

// Tickets as the generator writes them: a caption, three questions, a signature, the page mark
// and its empty line after every `perPage` tickets, a picture in every tenth ticket unless
// `pictures` is false.
std::unique_ptr<QTextDocument> tickets(int count, int perPage, bool pictures = true);

} // namespace Quorvandel
