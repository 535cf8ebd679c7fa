# The shared widget kit: page frames, buttons, dialogs, placeholders, loading and error views.
plyx_folder_sources(
    QML_FILES AlertDialogView.qml AppBarSpacing.qml CachedImage.qml CloseSdkButton.qml CustomBackButton.qml
              CustomCloseButton.qml EmptyImage.qml EmptyVideo.qml ErrorEmptyKeysPage.qml ErrorScreen.qml
              FilledButton.qml GridContentPlaceholder.qml IconStatus.qml ListTileContentPlaceholder.qml
              LoadingFadingCircle.qml LoadingWidget.qml OutlinedButton.qml PlaceholderPage.qml PlyxDialogPopup.qml
              PlyxScaffold.qml PoweredByBottom.qml RoundedButton.qml RoundedContainer.qml ShadowBox.qml ShadowText.qml
              Shimmer.qml StackScaffold.qml SvgIcon.qml TextButton.qml TitlePlaceholder.qml navigation.js
    SINGLETONS PlyxDialog.qml)
