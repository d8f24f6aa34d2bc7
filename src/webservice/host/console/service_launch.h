// What the service launch line "Iserver,xx,yy,mode[,instance]" sets up before the console
// loads. The start-up sequence of the desktop program will take this over; until then it is
// done here, in one place.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ServiceLaunch;

// Sets the edition and product, reads the product table, the company settings and the
// system options, prepares the product's tables and switches the service modes on. False
// (with the reason in `error`) when the edition's settings cannot be read.
[[nodiscard]] bool ApplyServiceLaunch(Engine& engine, const ServiceLaunch& launch, std::string& error);

}  // namespace torvaline
