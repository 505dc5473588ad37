// SPDX-License-Identifier: GPL-3.0-or-later
// What the first print and the first encoding guess add for loading their libraries: each round
// is a fresh process (this program again, with --once) that opens the print module (with Qt's
// print support) and uchardet as the first PDF and the first guess would, then writes a PDF twice
// and guesses a Shift_JIS file's encoding twice. The opening is the extra time of loading on
// demand; the first PDF after it still pays Qt's own first-use costs (its print plugin, fonts),
// which a program linking the print support pays there too. Prints medians.
//   orvel_first_use_bench ROUNDS
#include "editor/DocumentPrint.h"
#include "editor/PrintEngine.h"
#include "platform/encoding/Chardet.h"
#include "platform/encoding/EncodingDetector.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <class F>
double millisecondsOf(F&& f)
{
    QElapsedTimer clock;
    clock.start();
    f();
    return double(clock.nsecsElapsed()) / 1e6;
}

int once()
{
    QTemporaryDir dir;
    QTextDocument document;
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("%1. A line of a short letter, printed as it is written.\n").arg(i);
    document.setPlainText(text);
    const double openPrint = millisecondsOf([] { Orvel_2_5::PrintEngine::open(nullptr); });
    const double openChardet = millisecondsOf([] { platform::Chardet::open(nullptr); });
    double pdf[2];
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(i));
        pdf[i] = millisecondsOf([&] {
            if (!Orvel_2_5::DocumentPrint::writePdf(document, path))
                std::fprintf(stderr, "the PDF was not written\n");
        });
    }
    QStringEncoder encoder("Shift_JIS");
    QString japanese;
    for (int i = 0; i < 40; ++i)
        japanese += QStringLiteral("%1. \u3044\u308D\u306F\u306B\u307B\u3078\u3068 \u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3067\u3059\u3002\n").arg(i);
    const QByteArray bytes = encoder.encode(japanese);
    double guess[2];
    for (double& ms : guess)
        ms = millisecondsOf([&] { platform::EncodingDetector::detect(bytes); });
    std::printf("%f %f %f %f %f %f\n", openPrint, pdf[0], pdf[1], openChardet, guess[0], guess[1]);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--once") == 0)
        return once();
    const int rounds = argc == 2 ? std::max(1, atoi(argv[1])) : 20;
    std::vector<double> columns[6];
    for (int i = 0; i <= rounds; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--once") });
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "a round failed: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 6)
            return 1;
        if (i == 0) // the first only brings the files into the page cache
            continue;
        for (int c = 0; c < 6; ++c)
            columns[c].push_back(fields[c].toDouble());
    }
    std::printf("first use, %d fresh processes (medians)\n", rounds);
    std::printf("  loading the print module with Qt's print support: %.2f ms; then the first PDF %.2f ms, the second %.2f ms\n",
                median(columns[0]), median(columns[1]), median(columns[2]));
    std::printf("  loading uchardet: %.2f ms; then the first guess of a Shift_JIS letter %.2f ms, the second %.2f ms\n",
                median(columns[3]), median(columns[4]), median(columns[5]));
    return 0;
}
