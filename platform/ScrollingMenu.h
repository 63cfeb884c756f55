#pragma once
// A menu that scrolls when it holds more items than the screen is tall, instead of spreading
// them over columns wider than the screen: every item stays reachable.

class QMenu;

namespace vantrel {

void MakeScrolling(QMenu& menu);

}  // namespace vantrel
