#pragma once
// The club's message pop-ups: removed from the club, promoted to its leader, a help that came after the
// request was full, a join request sent and one withdrawn. Each is a badge, a title, a message and OK
// (the back key and a tap on OK close it).
namespace gridlark {

void RegisterClubPopups();

}  // namespace gridlark
