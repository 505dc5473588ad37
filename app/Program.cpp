#include "Program.h"

#include "App.h"

namespace Orvel_2_5 {

int Program::Main(int argc, char** argv)
{
    return platform::Application::Start(argc, argv, [](platform::ApplicationInitializationCallbackParams*) { new App(); });
}

} // namespace Orvel_2_5
