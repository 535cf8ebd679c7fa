plyx_folder_sources(SOURCES dashboard_card.cpp dashboard_card.h)
