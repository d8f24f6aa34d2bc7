// The "c" URL scheme registered and served from the working folder's muqdata files, by type.
#include "ui/service/shell_page_scheme.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr const char* Scheme = "c";
constexpr std::string_view Prefix = "/vktzelb/muqdata/";

struct ContentType {
    const char* extension;
    const char* mime;
};
constexpr std::array ContentTypes{
    ContentType{".js", "text/javascript"}, ContentType{".css", "text/css"},  ContentType{".htm", "text/html"},
    ContentType{".html", "text/html"},     ContentType{".gif", "image/gif"}, ContentType{".jpg", "image/jpeg"},
    ContentType{".png", "image/png"},
};

QByteArray contentTypeOf(const std::filesystem::path& file) {
    const std::string extension = LCase(file.extension().string());
    for (const ContentType& type : ContentTypes)
        if (extension == type.extension) return type.mime;
    return "application/octet-stream";
}

class ShellPageHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    std::filesystem::path folder;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const std::string path = job->requestUrl().path(QUrl::FullyDecoded).toStdString();
        const auto file = ShellPageFile(path, folder);
        if (!file) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* content = new QFile(QString::fromStdString(file->string()), job);
        if (!content->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        job->reply(contentTypeOf(*file), content);
    }
};

ShellPageHandler* handler = nullptr;

}  // namespace

void RegisterShellPageScheme() {
    if (QWebEngineUrlScheme::schemeByName(Scheme).name() == Scheme) return;
    QWebEngineUrlScheme scheme(Scheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Only the program's own pages, which are local, may load from it.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void ServeShellPages(const std::filesystem::path& muqdataFolder) {
    if (handler == nullptr) {
        QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
        handler = new ShellPageHandler(profile);
        profile->installUrlSchemeHandler(Scheme, handler);
    }
    handler->folder = muqdataFolder;
}

std::optional<std::filesystem::path> ShellPageFile(std::string_view addressPath, const std::filesystem::path& folder) {
    std::string path(addressPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.size() <= Prefix.size() || LCase(path.substr(0, Prefix.size())) != Prefix) return std::nullopt;
    const std::string name = path.substr(Prefix.size());
    if (name == "." || name == ".." || name.find_first_of(std::string_view("/:\0", 3)) != std::string::npos)
        return std::nullopt;
    const std::filesystem::path file = FindEntryNoCase(folder, name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace torvaline
