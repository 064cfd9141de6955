#pragma once

#include <string>
#include <vector>

class dxPilvo;

// The Pilvos attached to the computer, for pilvo-cli, which may talk to any
// of several where the wizard takes the first one found.
//
// The tool holds the platform's watch itself (the wizard's device object
// would hold it otherwise), so every attach notice reaches it, and hands a
// chosen node to the transport of a device object, whose OpenDevice then
// reads the record as in the wizard. The watch announces the devices present
// when it starts from the event loop, all in the same turn; Find runs the
// loop until they arrived.
class dxCliDevices
{
public:
    dxCliDevices();
    // Stops the watch's notices to this object.
    ~dxCliDevices();
    dxCliDevices(const dxCliDevices&) = delete;
    dxCliDevices& operator=(const dxCliDevices&) = delete;

    // Sets up the watch for the Pilvo's ids and runs the event loop until a
    // device was announced or timeoutMs passed. False when the watch could
    // not be set up.
    bool Find(int timeoutMs);
    // The nodes announced and not removed since, in the order they came.
    const std::vector<std::string>& GetNodes() const { return m_Nodes; }

    // Gives node to pilvo's transport and reads the record. False with the
    // reason when the node cannot be opened or read. A record that arrived
    // only in part is read (pilvo.IsRecordComplete tells).
    static bool Connect(dxPilvo& pilvo, const std::string& node, std::string& error);

private:
    static void OnAttach(void* context, int result, void* sender, const std::string& node);
    static void OnDetach(void* context, int result, void* sender, const std::string& node);

    std::vector<std::string> m_Nodes;
};
