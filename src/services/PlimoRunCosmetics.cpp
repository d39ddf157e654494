#include "services/PlimoRunCosmetics.h"

namespace plimo {

void PlimoRunCosmetics::Apply(engine::GameObject*) {}

}  // namespace plimo
