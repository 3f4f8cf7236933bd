/*
 * Declares the single root holding the setup, local and runtime trees, the bottom-bar description,
 * alerts, marks, channel buffers, colour tables and the four restore exclusion maps. The
 * constructor is private, so instance() is the only way to reach the root. Most getters return
 * pointers that the root deletes in its destructor. The automatic-functions container is only
 * stored, and stays null until someone sets it.
 */
#pragma once

#include "abstractdataclass.h"
#include "serializableclass.h"

#include <QMap>

// Forward declarations are enough, because the root only stores pointers.
class ESSetup;
class ESRuntime;
class ESLocalSetup;
class ESBottomBars;
class ES_Alerts;
class MarkClass;
class ESCommunicationInformation;
class MultipleES_TransducersBuffer;
class EchoSounderColorTables;
class ESAutoFunctions;

// The root through which both programs reach the settings, the runtime
// values, the alert list, the echogram marks, the column buffers and the
// colour tables. Built whole on first use; lives until the program exits.
class ESDataClass : public AbstractDataClass
{
    Q_OBJECT
public:
    using ExclusionMap = SerializableClass::ExclusionMap;

    // Returns the single root; on the first call it also builds every record it holds.
    static ESDataClass* instance();
    ~ESDataClass() override;

    // Called from the constructor. It builds every record and then the exclusion maps that point
    // into them.
    void initializeMembers() override;
    // These return the same pointers as the getES* accessors below.
    ESSetup* getSetup() const override { return m_setup; }
    ESRuntime* getRuntime() const override { return m_runtime; }
    ESLocalSetup* getLocalSetup() const override { return m_local_setup; }

    ESSetup* getESSetup() const { return m_setup; }
    ESRuntime* getESRuntime() const { return m_runtime; }
    ESLocalSetup* getESLocalSetup() const { return m_local_setup; }
    ESBottomBars* getESBottomBars() const { return m_bottom_bars; }
    MultipleES_TransducersBuffer* getChannels_data() const { return m_channels_data; }
    ES_Alerts* getESAlerts() const { return m_alerts; }
    MarkClass* getMarkObject() const { return m_mark; }
    // Null until setAutoFunctionsContainer is called; the root neither creates nor deletes this
    // container.
    ESAutoFunctions* getAutoFunctionsContainer() const { return m_auto_functions; }
    // The junction box installs its automatic functions here (they are built
    // from the junction box's own code); the container is a child of the root.
    void setAutoFunctionsContainer(ESAutoFunctions* container) { m_auto_functions = container; }
    EchoSounderColorTables* getEchoSounderColorTables() const { return m_color_tables; }
    ESCommunicationInformation* getCommunicationInformation() const { return m_comms_information; }

    // Returned by value. The entries point at live records, so a copy stays usable only while the
    // root's records exist.
    ExclusionMap getDisplayExcludedSettings() const { return m_display_excluded; }
    ExclusionMap getJbExcludedSettings() const { return m_jb_excluded; }
    ExclusionMap getDisplayExcludedSettingsWithNet() const { return m_display_excluded_with_net; }
    ExclusionMap getJbExcludedSettingsWithNet() const { return m_jb_excluded_with_net; }

    void restoreESSetupToFactorySettings();
    void restoreESSetupToFactorySettings_ExceptIO();
    void restoreLocalSetupToFactorySettings();
    void restoreLocalSetupToFactorySettings_ExceptIO();
    void restoreAllSetupsToFactorySettings();
    void restoreAllSetupsToFactorySettings_ExceptIO();

    void resetSetupTimestamps();
    void registerSerializableClassesAsMetaTypes();

private:
    // Private, so instance() is the only way to build the root.
    ESDataClass();
    void initializeExcludedSettingsMaps();
    void restoreSetup(const ExclusionMap& excluded);
    void restoreLocalSetup(const ExclusionMap& excluded);

    // Set by initializeMembers; each is deleted by the destructor except m_alerts,
    // m_auto_functions and m_comms_information.
    ESSetup* m_setup = nullptr;
    ESRuntime* m_runtime = nullptr;
    ESLocalSetup* m_local_setup = nullptr;
    MultipleES_TransducersBuffer* m_channels_data = nullptr;
    ES_Alerts* m_alerts = nullptr;
    ESBottomBars* m_bottom_bars = nullptr;
    MarkClass* m_mark = nullptr;
    EchoSounderColorTables* m_color_tables = nullptr;
    // Filled at construction. Each with-net map differs from its plain map in one entry only: the
    // KX40 record for the junction box, the display setup for the display.
    ExclusionMap m_display_excluded;
    ExclusionMap m_jb_excluded;
    ExclusionMap m_display_excluded_with_net;
    ExclusionMap m_jb_excluded_with_net;
    ESAutoFunctions* m_auto_functions = nullptr;
    ESCommunicationInformation* m_comms_information = nullptr;
};
