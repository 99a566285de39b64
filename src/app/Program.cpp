#include "app/Program.h"

namespace app {

int Program::Main(int, char**) { return 0; }

} // namespace app
