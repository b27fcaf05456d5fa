#pragma once

#include "preview/PrintSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Quorvandel {

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Mode {
        Window, // the program, with an optional file to dispatch by its extension
        Help,
        Version,
        Generate, // the tickets of project `file` into `output`
        BadUsage,
        Convert, // --convert DOCUMENT OUT
        Info,    // --info PROJECT
        Export,  // --export DOCUMENT OUT.pdf with the print settings given
    };

    Mode mode = Mode::Window;
    QString file;                // Window: the first argument, if any (further ones are ignored);
                                 // Convert: the document; Info and Generate: the project
    QString output;              // Convert, Generate: the file to write
    QString record;              // Generate: where the record of the run goes, if anywhere
    QString error;               // BadUsage: what was wrong
    std::optional<quint64> seed; // Generate: makes the draws repeatable
    bool balance = false;        // Generate: tickets of equal weight, whatever the project says
    QStringList avoid;           // Generate: CSV records whose questions the run avoids
    int avoidHistory = 0;        // Generate: the last runs of the project's history it avoids
    QString repeat;              // Generate: the history's run to make again (number or name)
    QString name;                // Generate: what the run is called in the project's history
    PrintSettings print;         // Export: the sheets' settings (the defaults unless given)

    // Exit codes of the headless modes.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitBadUsage = 2;

    // arguments without the program name
    static CommandLine parse(const QStringList& arguments);
    static QString usage();

private:
    static CommandLine parseGenerate(const QStringList& arguments);
    static CommandLine parseExport(const QStringList& arguments);
};

} // namespace Quorvandel
