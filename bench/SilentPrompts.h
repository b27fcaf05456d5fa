#pragma once

#include "platform/Prompts.h"

namespace Quorvandel {

// Prompts for the benchmarks: nobody answers, nothing is shown; every question is cancelled.
class SilentPrompts : public Prompts {
public:
    Answer confirm(const QString&) override { return Answer::Cancel; }
    bool ask(const QString&) override { return false; }
    void inform(const QString&) override {}
    void message(const QString&) override {}
    void error(const QString&) override {}
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool openFile(FileDialogState&) override { return false; }
    bool saveFile(FileDialogState&) override { return false; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
};

} // namespace Quorvandel
