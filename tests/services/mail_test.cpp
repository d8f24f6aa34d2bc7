// The SMTP sink the tests use: a mail sent through libcurl is found in the sink's spool, one
// file a message, with its envelope.
#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "support/services.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

struct Upload {
    std::string text;
    size_t sent = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* data) {
    auto* upload = static_cast<Upload*>(data);
    const size_t length = std::min(size * count, upload->text.size() - upload->sent);
    upload->text.copy(buffer, length, upload->sent);
    upload->sent += length;
    return length;
}

// Keeps the server's first reply line, its greeting, which names the server.
int KeepGreeting(CURL*, curl_infotype type, char* data, size_t size, void* greeting) {
    auto* text = static_cast<std::string*>(greeting);
    if (type == CURLINFO_HEADER_IN && text->empty()) text->assign(data, size);
    return 0;
}

// The text of the spooled message that holds marker, or "" when none does.
std::string FindSpooled(const std::filesystem::path& spool, const std::string& marker) {
    for (const auto& entry : std::filesystem::directory_iterator(spool)) {
        if (entry.path().filename().string().starts_with(".")) continue;  // still being written
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(marker) != std::string::npos) return text.str();
    }
    return {};
}

TEST(MailServer, MailSentThroughCurlLandsInTheSink) {
    TORVALINE_NEED_SERVICE("TORVALINE_SMTP_PORT");
    TORVALINE_NEED_SERVICE("TORVALINE_SMTP_SPOOL");
    const std::string marker = "torvaline-smoke-" + std::to_string(getpid()) + "-" +
                               std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    Upload upload{
        "From: Will Writer <writer@torvaline.test>\r\n"
        "To: Client <client@torvaline.test>\r\n"
        "Subject: Your draft will " +
        marker +
        "\r\n"
        "\r\n"
        "The draft is ready.\r\n"};

    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    const std::string url = "smtp://" + ServiceValue("TORVALINE_SMTP_HOST") + ":" + ServiceValue("TORVALINE_SMTP_PORT");
    std::string greeting;
    curl_slist* recipients = curl_slist_append(nullptr, "<client@torvaline.test>");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, "<writer@torvaline.test>");
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, KeepGreeting);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &greeting);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    const CURLcode sent = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    ASSERT_EQ(sent, CURLE_OK) << curl_easy_strerror(sent);
    std::cout << "[ server   ] " << greeting.substr(0, greeting.find_first_of("\r\n")) << " (" << curl_version()
              << ")\n";

    // The sink writes the file before it answers; a short wait covers a slow disk.
    std::string spooled;
    for (int tries = 0; tries < 50 && spooled.empty(); ++tries) {
        spooled = FindSpooled(ServiceValue("TORVALINE_SMTP_SPOOL"), marker);
        if (spooled.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(spooled.empty()) << "no message with " << marker << " in " << ServiceValue("TORVALINE_SMTP_SPOOL");
    EXPECT_THAT(spooled, HasSubstr("X-MailFrom: writer@torvaline.test"));
    EXPECT_THAT(spooled, HasSubstr("X-RcptTo: client@torvaline.test"));
    EXPECT_THAT(spooled, HasSubstr("The draft is ready."));
}

}  // namespace
}  // namespace torvaline::testing
