#pragma once

#include "app/shell/printing/pages.h"
#include "app/shell/shell.h"

class QPrinter;

namespace lumarok {

// Prints the pages and the copies that `printer` asks for, behind a box that can cancel.
void PrintPages(Shell& shell, const Pages& pages, QPrinter& printer);

}  // namespace lumarok
