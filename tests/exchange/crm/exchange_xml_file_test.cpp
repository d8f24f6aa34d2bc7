/*
 * Checks how exchange files are read into a pugi document and turned back into bytes. The fixture
 * writes the given bytes to disk; one test compares node text and rewritten XML for several
 * encodings, the other feeds in input that has to be refused.
 */
#include "exchange/crm/exchange_xml_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "exchange/crm/xml_node_text.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {
namespace {

class ExchangeXmlFiles : public EngineTest {
protected:
    std::filesystem::path file(const std::string& bytes) {
        const std::filesystem::path path = home() / "exchange.xml";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(ExchangeXmlFiles, FilesAreReadInTheirEncodingAndWrittenBackInWindows1252) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string name;  // the value of "N", as engine text
        std::string written;
    };
    // The second case declares UTF-8, but its lone E9 byte is no valid UTF-8 sequence, so the text
    // is read as Windows-1252 and the declaration is rewritten to match. The first case has no
    // declaration and gains none; its byte-order mark is dropped.
    const Case cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<R><N>Ren\xC3\xA9</N></R>", "Ren\xE9", "<R><N>Ren\xE9</N></R>"},
        {"Windows-1252", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R><N>Ren\xE9</N></R>\n", "Ren\xE9",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<R><N>Ren\xE9</N></R>\n"},
        {"an outside entity is never read", "<!DOCTYPE R [<!ENTITY x SYSTEM \"/etc/passwd\">]><R><N>&amp;</N></R>", "&",
         "<R><N>&amp;</N></R>"},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(LoadExchangeXml(file(c.bytes), document)) << c.what;
        EXPECT_EQ(ReadXmlNodeText(document, "N"), c.name) << c.what;
        EXPECT_EQ(ExchangeXmlText(document), c.written) << c.what;
    }
}

TEST_F(ExchangeXmlFiles, WhatIsNotADocumentOrTooLargeIsRefusedAndReadsEmpty) {
    // Well-formed, so size alone is the ground for refusal: the two tags add 7 bytes to the cap.
    const std::string large = "<R>" + std::string(ExchangeXmlSizeCap, ' ') + "</R>";
    for (const std::string& bytes : {std::string("not XML"), std::string("<R><N>cut"), std::string(""), large}) {
        pugi::xml_document document;
        EXPECT_FALSE(LoadExchangeXml(file(bytes), document)) << bytes.substr(0, 20);
        EXPECT_FALSE(document.document_element());
    }
    pugi::xml_document missing;
    EXPECT_FALSE(LoadExchangeXml(home() / "none.xml", missing));
}

}  // namespace
}  // namespace torvaline::testing
