#pragma once
// An ammunition pack in the shop. Only the handle exists so far: the bullets' rank tables point at their
// two packs, and the product model fills in what a pack is.

namespace TarrowickGD {
struct ShopProductAmmo {};
}  // namespace TarrowickGD
