// The print server the tests use: a one-page document printed through Qt's printing to the
// PDF queue comes out as a PDF file that pdftotext reads back.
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

// The text of a PDF through pdftotext, pages ending in form feeds; "" when it cannot be read.
std::string PdfText(const QString& file) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", file, "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    return pdftotext.readAllStandardOutput().toStdString();
}

TEST(PrintServer, OnePagePrintedThroughQtComesOutAsPdf) {
    TORVALINE_NEED_SERVICE("CUPS_SERVER");
    TORVALINE_NEED_SERVICE("TORVALINE_PDF_QUEUE");
    TORVALINE_NEED_SERVICE("TORVALINE_PRINT_OUT");
    std::cout << "[ server   ] " << CupsServerName() << " at " << ServiceValue("CUPS_SERVER") << "\n";

    const QString queue = QString::fromStdString(ServiceValue("TORVALINE_PDF_QUEUE"));
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    ASSERT_FALSE(info.isNull()) << "no queue " << queue.toStdString() << " on " << ServiceValue("CUPS_SERVER");

    const QDir out(QString::fromStdString(ServiceValue("TORVALINE_PRINT_OUT")));
    const QStringList earlier = out.entryList({"*.pdf"}, QDir::Files);
    const QSet<QString> before(earlier.begin(), earlier.end());
    const std::string marker = "Torvaline smoke " + std::to_string(getpid()) + " " +
                               std::to_string(QDateTime::currentMSecsSinceEpoch());

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString("smoke " + std::to_string(getpid())));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer)) << "the printer did not start a job";
    painter.setFont(QFont("Liberation Serif", 14));
    painter.drawText(QRect(0, 0, printer.width(), printer.height() / 4), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString("Last Will and Testament\n" + marker));
    ASSERT_TRUE(painter.end()) << "the job was not sent";

    // cups-pdf writes the file when the job has gone through the filters; give it a minute.
    std::string text;
    for (int tries = 0; tries < 600 && text.find(marker) == std::string::npos; ++tries) {
        QThread::msleep(100);
        for (const QString& name : out.entryList({"*.pdf"}, QDir::Files)) {
            if (before.contains(name)) continue;
            const std::string candidate = PdfText(out.filePath(name));
            if (candidate.find(marker) != std::string::npos) text = candidate;
        }
    }
    ASSERT_THAT(text, HasSubstr(marker)) << "no printed PDF in " << out.path().toStdString();
    EXPECT_THAT(text, HasSubstr("Last Will and Testament"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "not one page:\n" << text;
}

}  // namespace
}  // namespace torvaline::testing
