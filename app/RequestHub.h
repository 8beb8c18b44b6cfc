#pragma once
// Builds the request hub with its modules and connects their replies to the stores above them that keep
// their parts: the hub knows the wire, each store applies its own part.
namespace gridlark {

class ApiManager;

ApiManager* BuildRequestHub();

}  // namespace gridlark
