// Writes the program's picture as PNG files of the sizes desktops ask for, for installation:
//     quorvandel_render_icon FOLDER SIZE...   writes FOLDER/SIZE.png for each size
#include "about/ProgramIcon.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString file = folder + QStringLiteral("/%1.png").arg(size);
        if (size <= 0 || !Quorvandel::programImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
