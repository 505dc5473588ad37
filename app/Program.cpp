#include "Program.h"

#include "App.h"
#include "ProductIdentity.h"

namespace Orvel_2_5 {

int Program::Main(int argc, char** argv)
{
    return platform::Application::Start(argc, argv, productIdentity(), [](platform::ApplicationInitializationCallbackParams*) { new App(); });
}

} // namespace Orvel_2_5
