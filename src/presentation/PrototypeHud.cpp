#include "presentation/PrototypeHud.h"

namespace plimo {

void PrototypeHud::Bind(PlayerHealth*, RisingHand*) {}

void PrototypeHud::BindLoop(GameLoop*) {}

}  // namespace plimo
