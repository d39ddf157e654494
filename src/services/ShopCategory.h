#pragma once

namespace plimo {

// The inventory slot an item is equipped in; All is only a filter of the shop screen.
enum class ShopCategory : int { All = -1, Character = 0, Rope = 1, Effect = 2 };

}  // namespace plimo
