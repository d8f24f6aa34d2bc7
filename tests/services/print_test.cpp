// The print server the tests use: a one-page document printed through Qt's printing to the
// PDF queue comes out as a PDF file that pdftotext reads back; the trays queue offers its
// three trays and duplex, and prints to PDF too.
#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <iostream>
#include <string>

#include "support/services.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

size_t KeepServerHeader(char* data, size_t size, size_t count, void* header) {
    const std::string line(data, size * count);
    if (line.rfind("Server:", 0) == 0) *static_cast<std::string*>(header) = line.substr(8, line.find('\r') - 8);
    return size * count;
}

// What cupsd calls itself in its HTTP replies ("CUPS/2.4 IPP/2.1").
std::string CupsServerName() {
    CURL* curl = curl_easy_init();
    if (!curl) return "?";
    const std::string url = "http://" + ServiceValue("CUPS_SERVER") + "/";
    std::string header;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, KeepServerHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &header);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return header.empty() ? "?" : header;
}

// The output of a program, "" when it does not finish well within its time.
std::string Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
}

// Prints one page holding marker through Qt's printing to queue, then waits for the PDF
// that cups-pdf makes of it and returns its text (pages ending in form feeds); "" when no
// such PDF came within a minute.
std::string PrintAndReadBack(const QPrinterInfo& queue, QPrinter::DuplexMode duplex, const std::string& marker) {
    const QDir out(QString::fromStdString(ServiceValue("TORVALINE_PRINT_OUT")));
    const QStringList earlier = out.entryList({"*.pdf"}, QDir::Files);
    const QSet<QString> before(earlier.begin(), earlier.end());

    QPrinter printer(queue, QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString("smoke " + std::to_string(getpid())));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDuplex(duplex);
    QPainter painter;
    if (!painter.begin(&printer)) return {};
    painter.setFont(QFont("Liberation Serif", 14));
    painter.drawText(QRect(0, 0, printer.width(), printer.height() / 4), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString("Last Will and Testament\n" + marker));
    if (!painter.end()) return {};

    for (int tries = 0; tries < 600; ++tries) {
        QThread::msleep(100);
        for (const QString& name : out.entryList({"*.pdf"}, QDir::Files)) {
            if (before.contains(name)) continue;
            const std::string text = Output("pdftotext", {"-layout", out.filePath(name), "-"});
            if (text.find(marker) != std::string::npos) return text;  // else not written whole yet
        }
    }
    return {};
}

std::string Marker() {
    return "Torvaline smoke " + std::to_string(getpid()) + " " + std::to_string(QDateTime::currentMSecsSinceEpoch());
}

TEST(PrintServer, OnePagePrintedThroughQtComesOutAsPdf) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    TORVALINE_NEED_SERVICE("TORVALINE_PDF_QUEUE");
    TORVALINE_NEED_SERVICE("TORVALINE_PRINT_OUT");
    std::cout << "[ server   ] " << CupsServerName() << " at " << ServiceValue("CUPS_SERVER") << "\n";
    const QPrinterInfo queue = QPrinterInfo::printerInfo(QString::fromStdString(ServiceValue("TORVALINE_PDF_QUEUE")));
    ASSERT_FALSE(queue.isNull()) << "no queue " << ServiceValue("TORVALINE_PDF_QUEUE") << " on "
                                 << ServiceValue("CUPS_SERVER");

    const std::string marker = Marker();
    const std::string text = PrintAndReadBack(queue, QPrinter::DuplexNone, marker);
    ASSERT_THAT(text, HasSubstr(marker)) << "no printed PDF in " << ServiceValue("TORVALINE_PRINT_OUT");
    EXPECT_THAT(text, HasSubstr("Last Will and Testament"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "not one page:\n" << text;
}

TEST(PrintServer, TraysQueueOffersThreeTraysAndDuplexAndPrintsToPdf) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    TORVALINE_NEED_SERVICE("TORVALINE_TRAYS_QUEUE");
    TORVALINE_NEED_SERVICE("TORVALINE_PRINT_OUT");
    const QString name = QString::fromStdString(ServiceValue("TORVALINE_TRAYS_QUEUE"));
    const QPrinterInfo queue = QPrinterInfo::printerInfo(name);
    ASSERT_FALSE(queue.isNull()) << "no queue " << name.toStdString() << " on " << ServiceValue("CUPS_SERVER");
    const QList<QPrinter::DuplexMode> duplex = queue.supportedDuplexModes();
    EXPECT_TRUE(duplex.contains(QPrinter::DuplexLongSide));
    EXPECT_TRUE(duplex.contains(QPrinter::DuplexShortSide));
    EXPECT_THAT(Output("lpoptions", {"-h", QString::fromStdString(ServiceValue("CUPS_SERVER")), "-p", name, "-l"}),
                HasSubstr("InputSlot/Paper Source: *Tray1 Tray2 Tray3"));

    const std::string marker = Marker();
    EXPECT_THAT(PrintAndReadBack(queue, QPrinter::DuplexLongSide, marker), HasSubstr(marker));
}

}  // namespace
}  // namespace torvaline::testing
