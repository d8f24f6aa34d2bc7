// What the computed store names read of the web service and its pages: the client end, the
// session id, the page-service style and its parameters and the quote providers.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace torvaline {

struct WebState {
    std::string ClientEndId;
    std::map<std::string, std::string> ClientProfiles;  // by end identifier
    std::string SessionId;
    int CurrentStyleNumber = 1;
    std::vector<std::string> QuoteProviderIds;  // entries from 1
    int PageServiceCount = 0;
    std::map<int, std::array<std::string, 10>> StyleParameters;  // ProParam01 to 10, by style
    std::map<int, std::string> StyleServerAddresses;
};

}  // namespace torvaline
