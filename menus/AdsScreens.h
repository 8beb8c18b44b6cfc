#pragma once
// Registers the shop, the after-shop free coins, the boosters offer and the review prompt with the
// screen catalog.
namespace gridlark {

void RegisterAdsScreens();

}  // namespace gridlark
