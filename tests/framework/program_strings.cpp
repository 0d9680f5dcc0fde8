// These tests show the framework's messages with no application object, whose constructor
// would install the program's string table: the table goes in here instead, so that the
// messages carry the program's caption as they do in the program.
#include "catalogue.h"

namespace {

const bool installed = (SetStringTable(&CatalogueString), true);

}  // namespace
