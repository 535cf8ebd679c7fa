# The rows and tiles of the workout pages: an icon with its label, a summary card and an exercise row.
plyx_folder_sources(QML_FILES CardListTile.qml IconLabel.qml ListItemExercise.qml)
