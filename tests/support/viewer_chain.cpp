/*
 * Each start replaces the driver and its viewers; the filter then picks messages out of that
 * driver's record.
 */
#include "tests/support/viewer_chain.h"

#include <algorithm>
#include <utility>

namespace test_support {

void ViewerChain::Start(std::function<int()> program, int count) {
  driver.reset();
  driver.emplace();
  viewers.clear();
  // The last to join is the first in the chain.
  for (int i = 0; i < count; ++i) viewers.insert(viewers.begin(), driver->JoinViewerChain());
  driver->Start(std::move(program));
  // Drops what joining and starting recorded, so a test sees only the messages that its own steps
  // cause.
  driver->ClearRecords();
}

std::vector<win::MessageRecord> ViewerChain::Received(std::initializer_list<UINT> only) const {
  std::vector<win::MessageRecord> received;
  for (const win::MessageRecord& record : driver->Messages()) {
    if (std::find(only.begin(), only.end(), record.message) != only.end()) received.push_back(record);
  }
  return received;
}

}  // namespace test_support
