// The current product as the main window shows it: the file-name menu item, the report
// item of the editions that have one, each command's state by the product's kind and the
// rebuild item of will products.
#pragma once

namespace torvaline {

class Engine;

// Shows the product InitialiseProductSettings has just made current on the menus and
// toolbar. Commands a product kind does not name keep their state.
void ShowProductSettings(Engine& engine);

}  // namespace torvaline
