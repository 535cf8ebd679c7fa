# The shared widget kit: page frames, buttons, dialogs, placeholders, loading and error views.
# (PlaceholderPage.qml is listed by the library itself; the media, form, list, dialog and navigation
# widgets have their own.)
# Paths are relative to the library's directory, as the QML module expects.
set(plyx_common_widgets_qml
    AlertDialogView.qml AppBarSpacing.qml CachedImage.qml CloseSdkButton.qml CustomBackButton.qml
    CustomCloseButton.qml EmptyImage.qml EmptyVideo.qml ErrorEmptyKeysPage.qml ErrorScreen.qml
    FilledButton.qml GridContentPlaceholder.qml IconStatus.qml ListTileContentPlaceholder.qml
    LoadingFadingCircle.qml LoadingWidget.qml OutlinedButton.qml PlyxScaffold.qml
    PoweredByBottom.qml RoundedButton.qml RoundedContainer.qml ShadowBox.qml Shimmer.qml
    StackScaffold.qml SvgIcon.qml TextButton.qml TitlePlaceholder.qml)
list(TRANSFORM plyx_common_widgets_qml PREPEND src/common_widgets/)
qt_target_qml_sources(plyx_components QML_FILES ${plyx_common_widgets_qml})
