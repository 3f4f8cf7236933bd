#pragma once

class ESOptionsSetup;
class ESSetup;
class ESTestScreenSetup;
class EsTransducerSetup;

// The records of the settings tree that the system objects reach most, by
// their place in the tree.
namespace SetupTree {

ESSetup* setupRoot();
ESOptionsSetup* options();
ESTestScreenSetup* testScreen();
// Channel 2 is the second transducer; any other channel the first.
EsTransducerSetup* transducer(int channel);

} // namespace SetupTree
