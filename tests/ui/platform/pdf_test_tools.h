// Reading PDFs back with poppler's tools: the text, the words with their boxes, the page
// count and size.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace torvaline::testing {

// The PDF files under a folder, as a print queue's output folder holds them.
inline std::set<std::filesystem::path> PdfsIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.path().extension() == ".pdf") found.insert(entry.path());
    return found;
}

// The standard output of a tool; "" when it cannot run.
inline std::string RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    return process.readAllStandardOutput().toStdString();
}

inline std::string PdfText(const std::filesystem::path& pdf) {
    return RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
}

inline std::string PdfInfo(const std::filesystem::path& pdf) {
    return RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
}

// A word as pdftotext -bbox gives it, in points from the page's top left.
struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int page = 0;
};

inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
    const QString html =
        QString::fromStdString(RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"}));
    std::vector<PdfWord> words;
    int page = 0;
    const QRegularExpression pattern(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (const QRegularExpressionMatch& match : pattern.globalMatch(html)) {
        if (match.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words.push_back({match.captured(5).toStdString(), match.captured(1).toDouble(), match.captured(2).toDouble(),
                         match.captured(3).toDouble(), match.captured(4).toDouble(), page});
    }
    return words;
}

// The page size pdfinfo reports, in points.
inline std::pair<double, double> PdfPageSize(const std::filesystem::path& pdf) {
    const QRegularExpression pattern(R"re(Page size:\s+([\d.]+) x ([\d.]+) pts)re");
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(PdfInfo(pdf)));
    if (!match.hasMatch()) return {0, 0};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

}  // namespace torvaline::testing
