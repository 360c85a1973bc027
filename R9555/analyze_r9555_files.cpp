/*
 * Empty bodies for the analyzer's preset, project, download and view-refresh steps; only IsLoading
 * has logic, reporting whether the load timer still runs.
 */
#include "analyze_r9555_mdata.h"

#include "r9555log.h"
#include "r9555projectfile.h"

void Analyze_R9555_MData::OnPresetRequest(void *) {}
void Analyze_R9555_MData::OnProjectRequest(unsigned int, void *) {}
void Analyze_R9555_MData::DownloadConfig(const R9555_MData_ST &, bool) {}
void Analyze_R9555_MData::RefreshAllViews(const R9555_MData_ST &) {}
bool Analyze_R9555_MData::IsLoading() const { return m_loadTimer.isActive(); }
void Analyze_R9555_MData::FinishDownload() {}
