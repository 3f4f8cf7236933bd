#pragma once

// The sensor properties of a transducer: none are kept so far.
class ES_transducerSensorProperties
{
};
